// Reads arbitrary bytes as a mix of values, strings and containers, steered by the bytes
// themselves; whatever the input, the buffer must stay inside its memory.
#include <cstddef>
#include <cstdint>

#include "support/u_buffer.h"
#include "support/u_flag.h"
#include "support/u_ob_array.h"
#include "support/u_ob_list.h"
#include "support/u_string.h"

namespace {

class Record : public CUObject {
 public:
  void Read(CUBuffer& buffer) override { buffer >> m_nKey >> m_strName >> m_flags; }
  void Write(CUBuffer& buffer) override { buffer << m_nKey << m_strName << m_flags; }

  int m_nKey = 0;
  CUString m_strName;
  CUFlag m_flags{5};
};

void ReadOne(CUBuffer& buffer, unsigned char op) {
  switch (op % 16) {
    case 0: { char v; buffer >> v; break; }
    case 1: { unsigned char v; buffer >> v; break; }
    case 2: { short v; buffer >> v; break; }
    case 3: { unsigned short v; buffer >> v; break; }
    case 4: { int v; buffer >> v; break; }
    case 5: { long v; buffer >> v; break; }
    case 6: { unsigned long v; buffer >> v; break; }
    case 7: { float v; buffer >> v; break; }
    case 8: { double v; buffer >> v; break; }
    case 9: { CUString v; buffer >> v; (void)v.GetLength(); break; }
    case 10: { CUFlag v(4); buffer >> v; break; }
    case 11: {
      Record a, b;
      CUObArray array(0);
      array.Add(&a, 1);
      array.Add(&b, 1);
      buffer >> array;
      array.RemoveAll();
      break;
    }
    case 12: {
      Record a;
      CUObList list;
      list.AddTail(&a);
      buffer >> list;
      break;
    }
    case 13: { BYTE bytes[17]; buffer.Read(bytes, op % 17); break; }
    case 14: { BYTE bytes[9]; buffer.ReverseRead(bytes, op % 9); break; }
    default: buffer.Seek(static_cast<signed char>(op), op % 3); break;
  }
  if (op & 0x80) buffer.ClearFailed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first bytes choose the operations; the rest is the data they read.
  size_t nOps = data[0] % 32;
  if (nOps + 1 > size) nOps = size - 1;
  const uint8_t* ops = data + 1;
  CUBuffer buffer(ops + nOps, static_cast<int>(size - 1 - nOps));
  for (size_t i = 0; i < nOps; ++i) ReadOne(buffer, ops[i]);
  // Whatever was read, a record written back must read back the same.
  Record record;
  buffer >> record;
  CUBuffer copy;
  copy << record;
  copy.SeekToBegin();
  Record again;
  copy >> again;
  if (copy.IsFailed() || again.m_nKey != record.m_nKey || again.m_strName.GetLength() != record.m_strName.GetLength() ||
      again.m_flags.GetValue() != record.m_flags.GetValue()) {
    __builtin_trap();
  }
  return 0;
}
