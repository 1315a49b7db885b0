/*
 * Carries out the film tool's four commands: list a film's contents, build a film from BMP files,
 * draw one frame to an image, and draw all frames on a numbered sheet. Each command parses its
 * arguments with Options and stops with the usage text at the first problem; only then does it
 * load its inputs. The commands that make a file save it last, so an error met before that leaves
 * the output path untouched. Render and sheet draw mapped and unmapped films through the same
 * calls, with ColorMapOf supplying the difference.
 */
#include "tools/flmtool/film_commands.h"

#include <cctype>
#include <cmath>
#include <ostream>
#include <sstream>

#include "anim/film.h"
#include "tools/flmtool/image_io.h"
#include "tools/flmtool/input_files.h"
#include "tools/flmtool/sequence_text.h"

namespace flmtool {

namespace {

// Bad arguments, --sequence text and manifest contents end with kUsage; files that cannot be read
// or written, and frames that cannot be made or found, end with kFailure.
constexpr int kUsage = 2;
constexpr int kFailure = 1;

// Splits arguments into options (with their values) and plain operands.
class Options {
 public:
  // Parsing stops at the first error, so operands and values may then be incomplete: callers look
  // at Error() before they use them. A lone "-" counts as an operand.
  Options(const Args& args, const std::vector<std::string>& flags, const std::vector<std::string>& valued)
      : m_flags(flags), m_valued(valued) {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (Contains(m_flags, a)) {
        m_set.push_back(a);
      } else if (Contains(m_valued, a)) {
        if (i + 1 >= args.size()) {
          m_error = "option " + a + " needs a value";
          return;
        }
        // The increment consumes the value, so the loop does not see it again: "-o a.flm b.bmp"
        // stores "a.flm" for -o and leaves b.bmp as the only operand. The value is taken as it
        // stands, even with a leading dash.
        m_values.emplace_back(a, args[++i]);
      } else if (a.size() > 1 && a[0] == '-' && !IsNumber(a)) {
        m_error = "unknown option " + a;
        return;
      } else {
        m_operands.push_back(a);
      }
    }
  }

  const std::string& Error() const { return m_error; }
  bool Has(const std::string& flag) const { return Contains(m_set, flag); }
  // The first value wins when an option is repeated. An absent option and one given as "" both
  // yield an empty string, so the commands treat either as a missing -o.
  std::string Value(const std::string& name) const {
    for (const auto& [n, v] : m_values)
      if (n == name) return v;
    return {};
  }
  // Keeps the order of the command line, which is the order in which RunBuild parses the
  // sequences.
  std::vector<std::string> Values(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [n, v] : m_values)
      if (n == name) out.push_back(v);
    return out;
  }
  const std::vector<std::string>& Operands() const { return m_operands; }

 private:
  // "-3" is a negative number (a frame number), not an option.
  static bool IsNumber(const std::string& s) {
    // The search starts at index 1 and the first character is judged apart: "-12" passes, while
    // "-1x" fails and is reported as an unknown option. A "-3" thus reaches RunRender as an
    // operand and gets the answer that there is no such frame.
    return s.find_first_not_of("0123456789", 1) == std::string::npos && (s[0] == '-' || std::isdigit(static_cast<unsigned char>(s[0])));
  }
  static bool Contains(const std::vector<std::string>& list, const std::string& s) {
    for (const auto& x : list)
      if (x == s) return true;
    return false;
  }
  std::vector<std::string> m_flags, m_valued, m_set, m_operands;
  std::vector<std::pair<std::string, std::string>> m_values;
  std::string m_error;
};

// "1 frame", "2 frames".
std::string Count(size_t n, const char* singular, const char* plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}
std::string Frames(size_t n) { return Count(n, "frame", "frames"); }

int Usage(std::ostream& err, const std::string& reason, const char* usage) {
  err << "flmtool: " << reason << "\nusage: " << usage << "\n";
  return kUsage;
}

// Why the operands are not exactly the expected ones, empty when they are.
std::string OperandProblem(const Options& opts, size_t nExpected, const char* what) {
  const auto& operands = opts.Operands();
  if (operands.size() < nExpected) return std::string("missing ") + what;
  // The first surplus operand sits at index nExpected: with one expected, "a.flm b c" complains
  // about 'b'.
  if (operands.size() > nExpected) return "unexpected argument '" + operands[nExpected] + "'";
  return {};
}

bool ParseInt(const std::string& text, int* pValue) {
  std::istringstream in(text);
  int v;
  // The whole text has to be the number. Reading "12" runs into the end and sets eof; "12x" and
  // "12 " stop short of it and fail, as does a number too large for int. *pValue changes only on
  // success.
  if (!(in >> v) || !in.eof()) return false;
  *pValue = v;
  return true;
}

// The index of --background, when given; the reason when it is no index.
std::string ParseBackground(const Options& opts, int* pIndex) {
  // Without the option *pIndex stays as the caller set it, so each command keeps its own default:
  // 254 in RunRender, -1 for "not chosen yet" in RunSheet.
  const std::string text = opts.Value("--background");
  if (text.empty()) return {};
  int v = -1;
  if (!ParseInt(text, &v) || v < 0 || v > 255) return "background index must be 0 ... 255, not '" + text + "'";
  *pIndex = v;
  return {};
}

// Every pixel is the transparent index: trimming has nothing to keep.
bool FullyTransparent(const CDib& picture) {
  // A picture without pixels counts as fully transparent too, as the loops find nothing to
  // contradict it.
  const dib::PixelBuffer px = picture.Pixels();
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x)
      if (*px.At(x, y) != anim::kTransparentIndex) return false;
  return true;
}

bool LoadFilm(const std::string& path, CFilm* pFilm, std::ostream& err) {
  if (pFilm->Load(path.c_str())) return true;
  // The file is read a second time only to explain the failure. An empty reason means its bytes
  // can be read, so the contents must be at fault.
  std::string reason = WhyUnreadable(path);
  if (reason.empty()) reason = "'" + path + "' is not a film file, or it is damaged";
  err << "flmtool: " << reason << "\n";
  return false;
}

// Frames of a color-mapped film are drawn through the identity map: their own indices.
unsigned char* ColorMapOf(const CFilm& film) {
  // Static, because the returned pointer is used after this function returns. Each call writes the
  // same values again, so a pointer from an earlier call still sees the identity map.
  static unsigned char identity[256];
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<unsigned char>(i);
  return film.m_bColorMapped ? identity : nullptr;
}

// A bitmap of the frame's size filled with the background index, with the frame drawn in it.
bool RenderFrame(CFilm& film, int nFrame, CPalette& palette, int nBackground, bool bFlip, CDib* pOut) {
  CFrame* pFrame = film.GetFrame(nFrame);
  // Covers both an index without a frame and a frame without pixels. The fill below has to come
  // before Draw, or it would paint over the frame.
  if (!pFrame || pFrame->Width() == 0 || pFrame->Height() == 0) return false;
  if (!pOut->Create(&palette, pFrame->Width(), pFrame->Height())) return false;
  pOut->DrawRect(0, 0, pFrame->Width(), pFrame->Height(), static_cast<unsigned char>(nBackground));
  pFrame->Draw(pOut, CPoint(0, 0), bFlip, ColorMapOf(film));
  return true;
}

}  // namespace

int RunInfo(const Args& args, std::ostream& out, std::ostream& err) {
  Options opts(args, {}, {});
  const std::string problem = !opts.Error().empty() ? opts.Error() : OperandProblem(opts, 1, "the film FILE");
  if (!problem.empty()) return Usage(err, problem, "flmtool info FILE");
  CFilm film;
  if (!LoadFilm(opts.Operands()[0], &film, err)) return kFailure;
  out << "film " << opts.Operands()[0] << "\n";
  out << "color-mapped: " << (film.m_bColorMapped ? "yes" : "no") << "\n";
  out << Frames(size_t(film.CountFrames())) << "\n";
  for (int i = 0; i < film.CountFrames(); ++i) {
    CFrame* f = film.GetFrame(i);
    out << "  frame " << i << ": " << f->Width() << " x " << f->Height() << ", code " << f->m_nSize
        << " bytes, user data " << f->m_nUserData << "\n";
  }
  out << Count(size_t(film.m_listSequences.GetCount()), "sequence", "sequences") << "\n";
  // The list hands out untyped data, so the cast relies on it holding nothing but CFrameSequence
  // objects.
  for (CUNode* pNode = film.m_listSequences.GetHeadNode(); pNode; pNode = pNode->GetNext()) {
    auto* s = static_cast<CFrameSequence*>(pNode->GetData());
    out << "  sequence type " << int(s->m_nType) << ", direction " << int(s->m_nDirection) << ", flipped "
        << (s->m_bFlipped ? "yes" : "no") << ", " << Count(size_t(s->GetSize()), "entry", "entries") << "\n";
    for (int i = 0; i < s->GetSize(); ++i) {
      CSeqObject* e = s->GetSeqObject(i);
      // An entry may name a frame the film lacks; it is listed and marked, not treated as an
      // error. In a film of 3 frames, an entry for frame 5 prints "frame 5 (missing)". The int
      // casts print char-sized values as numbers, not characters.
      out << "    " << i << ": frame " << e->m_nFrame << (e->m_nFrame < film.CountFrames() ? "" : " (missing)")
          << ", values " << int(e->m_nValue1) << " " << int(e->m_nValue2) << " " << e->m_nValue3 << "\n";
    }
  }
  return 0;
}

int RunBuild(const Args& args, std::ostream& out, std::ostream& err) {
  Options opts(args, {"--trim", "--outline", "--slant", "--skew", "--mapped"},
               {"-o", "--sequence", "--manifest"});
  // The conditions are tried in order and the first that holds gives the message, so a parse error
  // hides a missing -o.
  const std::string problem = !opts.Error().empty()                      ? opts.Error()
                              : opts.Value("-o").empty()                  ? std::string("missing -o FILE")
                              : opts.Operands().empty()                   ? std::string("missing BMP files")
                              : opts.Has("--slant") && opts.Has("--skew") ? std::string("--slant and --skew exclude each other")
                                                                          : std::string();
  if (!problem.empty())
    return Usage(err, problem,
                 "flmtool build -o FILE [--trim] [--outline] [--slant | --skew] [--mapped]\n"
                 "                     [--sequence TYPE:DIR:F,F,...[:flip]]... [--manifest FILE] BMP...");
  // Sequence texts are parsed before any bitmap is loaded, so a mistake in them shows up early.
  // Whether their frame numbers exist can only be checked once the film has its frames.
  std::vector<SequenceDescription> sequences;
  std::string error;
  for (const std::string& text : opts.Values("--sequence")) {
    SequenceDescription seq;
    if (!ParseSequenceArgument(text, &seq, &error)) {
      err << "flmtool: " << error << "\n";
      return kUsage;
    }
    sequences.push_back(seq);
  }
  if (std::string manifest = opts.Value("--manifest"); !manifest.empty()) {
    std::string text;
    if (!ReadTextFile(manifest, &text, &error)) {
      err << "flmtool: manifest: " << error << "\n";
      return kFailure;
    }
    if (!ParseManifest(text, &sequences, &error)) {
      err << "flmtool: " << manifest << ": " << error << "\n";
      return kUsage;
    }
  }

  CFilm film;
  // The film's flag and the encoding of its frames have to agree: both follow --mapped, here and
  // at the choice between Create and CreateUnmapped. ColorMapOf later goes by the flag alone.
  film.SetColorMapped(opts.Has("--mapped"));
  for (const std::string& path : opts.Operands()) {
    CDib picture;
    if (!LoadBmp(path, &picture, &error)) {
      err << "flmtool: " << error << "\n";
      return kFailure;
    }
    CPalette palette;  // outlives both bitmaps, which point at it
    CDib sheared;
    CDib* pSource = &picture;
    if (opts.Has("--slant") || opts.Has("--skew")) {
      // The shears take the palette from their source.
      picture.CreatePalette(palette, 1);
      if (opts.Has("--slant"))
        CFrame::SlantLeft(picture, sheared);
      else
        CFrame::SkewRight(picture, sheared);
      // The shear's failure is read from its result: a bitmap still without width means nothing
      // was made.
      if (sheared.Width() == 0) {
        err << "flmtool: cannot shear '" << path << "'\n";
        return kFailure;
      }
      pSource = &sheared;
    }
    CRect rect;
    if (opts.Has("--trim")) {
      // Tested first because the transparency rectangle has no meaning without at least one pixel
      // to enclose.
      if (FullyTransparent(*pSource)) {
        err << "flmtool: '" << path << "' is fully transparent (index 254 everywhere): --trim leaves nothing\n";
        return kFailure;
      }
      CFrame::GetTransparencyRect(pSource, rect);
    } else {
      pSource->GetRect(&rect);
    }
    // The outline follows the shear and the trim, and comes before the frame is encoded from the
    // same bitmap and rectangle.
    if (opts.Has("--outline")) CFrame::AddOutline(pSource, rect);
    CFrame* pFrame = new CFrame;
    if (opts.Has("--mapped"))
      pFrame->Create(pSource, rect);
    else
      pFrame->CreateUnmapped(pSource, rect);
    // A height of 0 is the sign that encoding failed. The frame has not been added to the film
    // yet, so it has to be deleted here.
    if (pFrame->Height() == 0) {
      delete pFrame;
      err << "flmtool: '" << path << "' gives no frame (larger than 65535 pixels?)\n";
      return kFailure;
    }
    film.AddFrame(pFrame);
  }
  for (const SequenceDescription& seq : sequences) {
    auto* pSequence = new CFrameSequence(seq.nType, seq.nDirection);
    pSequence->SetFlipped(seq.bFlipped);
    for (const EntryDescription& e : seq.entries) {
      // Valid numbers run from 0 to CountFrames() - 1: with 3 frames, 2 is accepted and 3 is
      // refused. The sequence joins the film only after all its entries pass, so on refusal it is
      // still this function's to delete.
      if (e.nFrame >= film.CountFrames()) {
        delete pSequence;
        err << "flmtool: sequence type " << seq.nType << " names frame " << e.nFrame << ", but the film has "
            << Frames(size_t(film.CountFrames())) << "\n";
        return kUsage;
      }
      CSeqObject* pEntry = pSequence->AddSeqObject(e.nFrame);
      // The parsed numbers must already fit the casts: -128 ... 127 for the first two values,
      // -32768 ... 32767 for the third.
      pEntry->m_nValue1 = static_cast<signed char>(e.nValue1);
      pEntry->m_nValue2 = static_cast<signed char>(e.nValue2);
      pEntry->m_nValue3 = static_cast<short>(e.nValue3);
    }
    film.AddSequence(pSequence);
  }
  if (!film.Save(opts.Value("-o").c_str())) {
    err << "flmtool: cannot write '" << opts.Value("-o") << "'\n";
    return kFailure;
  }
  out << "wrote " << opts.Value("-o") << ": " << Frames(size_t(film.CountFrames())) << ", "
      << Count(sequences.size(), "sequence", "sequences") << "\n";
  return 0;
}

int RunRender(const Args& args, std::ostream& out, std::ostream& err) {
  Options opts(args, {"--flip"}, {"-o", "--background", "--palette"});
  // 254 is the transparent index, so without --background the area around the figure keeps that
  // index in the output.
  int nFrame = -1, nBackground = 254;
  // Each later check runs only while no problem is known. That keeps Operands()[1] below valid,
  // since it is read only after two operands have been confirmed.
  std::string problem = !opts.Error().empty() ? opts.Error() : OperandProblem(opts, 2, "the film FILE and a FRAME");
  if (problem.empty() && opts.Value("-o").empty()) problem = "missing -o OUT";
  if (problem.empty() && !ParseInt(opts.Operands()[1], &nFrame))
    problem = "frame must be a number, not '" + opts.Operands()[1] + "'";
  if (problem.empty()) problem = ParseBackground(opts, &nBackground);
  if (!problem.empty())
    return Usage(err, problem, "flmtool render FILE FRAME -o OUT.bmp|OUT.png [--flip] [--background INDEX] [--palette BMP]");
  CFilm film;
  if (!LoadFilm(opts.Operands()[0], &film, err)) return kFailure;
  // The range depends on the loaded film, so a bad number is a failure here and not a usage error.
  if (nFrame < 0 || nFrame >= film.CountFrames()) {
    err << "flmtool: no frame " << nFrame << " (the film has " << Frames(size_t(film.CountFrames()))
        << ", numbered from 0)\n";
    return kFailure;
  }
  // Declared before the image, which refers to it, so that it is destroyed after it.
  CPalette palette;
  std::string error;
  CDib image;
  if (!LoadPalette(opts.Value("--palette"), &palette, &error)) {
    err << "flmtool: " << error << "\n";
    return kFailure;
  }
  if (!RenderFrame(film, nFrame, palette, nBackground, opts.Has("--flip"), &image)) {
    err << "flmtool: frame " << nFrame << " is empty\n";
    return kFailure;
  }
  if (!SaveImage(image, opts.Value("-o"), &error)) {
    err << "flmtool: " << error << "\n";
    return kFailure;
  }
  out << "wrote " << opts.Value("-o") << "\n";
  return 0;
}

int RunSheet(const Args& args, std::ostream& out, std::ostream& err) {
  Options opts(args, {}, {"-o", "--palette", "--background"});
  int nBackground = -1;
  std::string problem = !opts.Error().empty() ? opts.Error() : OperandProblem(opts, 1, "the film FILE");
  if (problem.empty() && opts.Value("-o").empty()) problem = "missing -o OUT";
  if (problem.empty()) problem = ParseBackground(opts, &nBackground);
  if (!problem.empty()) return Usage(err, problem, "flmtool sheet FILE -o OUT.png|OUT.bmp [--palette BMP] [--background INDEX]");
  CFilm film;
  if (!LoadFilm(opts.Operands()[0], &film, err)) return kFailure;
  if (film.CountFrames() == 0) {
    err << "flmtool: the film has no frames\n";
    return kFailure;
  }
  CPalette palette;
  std::string error;
  if (!LoadPalette(opts.Value("--palette"), &palette, &error)) {
    err << "flmtool: " << error << "\n";
    return kFailure;
  }
  // The default waits for the palette, as the index closest to light gray depends on it. In the
  // gray ramp that is index 192, and the black ink is index 0.
  if (nBackground < 0) nBackground = static_cast<int>(palette.GetNearestPaletteIndex(RGB(192, 192, 192)));
  unsigned char nInk = static_cast<unsigned char>(palette.GetNearestPaletteIndex(RGB(0, 0, 0)));

  // A grid of equal cells: the largest frame plus a margin, and a caption line for the number.
  constexpr int kMargin = 4, kCaption = 16;
  // Cells are at least 40 wide, even for tiny frames. With a largest frame of 50 x 30, a cell is
  // 58 wide and 30 + 8 + 16 = 54 high.
  int cellW = 40, cellH = 0;
  for (int i = 0; i < film.CountFrames(); ++i) {
    cellW = std::max(cellW, film.GetFrame(i)->Width() + 2 * kMargin);
    cellH = std::max(cellH, film.GetFrame(i)->Height() + 2 * kMargin);
  }
  cellH += kCaption;
  // Gives a nearly square grid: 5 frames need ceil(2.24) = 3 columns and (5 + 2) / 3 = 2 rows. An
  // empty film would make columns 0 and the division invalid, hence the earlier return.
  int columns = static_cast<int>(std::ceil(std::sqrt(double(film.CountFrames()))));
  int rows = (film.CountFrames() + columns - 1) / columns;
  CDib sheet;
  if (!sheet.Create(&palette, columns * cellW, rows * cellH)) {
    err << "flmtool: the sheet is too large\n";
    return kFailure;
  }
  sheet.DrawRect(0, 0, sheet.Width(), sheet.Height(), static_cast<unsigned char>(nBackground));
  for (int i = 0; i < film.CountFrames(); ++i) {
    // Frames run left to right, then down: with 3 columns and cells of 58 x 54, frame 4 starts at
    // (58, 54).
    int x = (i % columns) * cellW, y = (i / columns) * cellH;
    // Cell borders in ink so that frame extents are visible.
    sheet.DrawRect(x, y, cellW, 1, nInk);
    // Only the top and left edges are drawn; the neighbors to the right and below supply the
    // others, so the sheet's own right and bottom edges stay open.
    sheet.DrawRect(x, y, 1, cellH, nInk);
    film.GetFrame(i)->Draw(&sheet, CPoint(x + kMargin, y + kMargin), 0, ColorMapOf(film));
    // TextOut takes a color and not an index, so the ink is looked up in the sheet's own color
    // table.
    RGBQUAD ink = sheet.GetBitmapInfo()->bmiColors[nInk];
    sheet.TextOut(nullptr, CPoint(x + kMargin, y + cellH - kCaption), std::to_string(i).c_str(),
                  RGB(ink.rgbRed, ink.rgbGreen, ink.rgbBlue), 0, 0);
  }
  if (!SaveImage(sheet, opts.Value("-o"), &error)) {
    err << "flmtool: " << error << "\n";
    return kFailure;
  }
  out << "wrote " << opts.Value("-o") << ": " << Frames(size_t(film.CountFrames())) << "\n";
  return 0;
}

}  // namespace flmtool
