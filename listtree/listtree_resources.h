// Resource ids of the tree's bitmaps in the library's module.
#pragma once

#define IDB_TREE_PLUS 132
#define IDB_TREE_MINUS 133
#define IDB_TREE_IMAGES 11001

// Buttons of the node images' toolbar description.
#define ID_TREE_PAGE 11002
#define ID_TREE_PAGE_PLUS 11003
#define ID_TREE_PAGES 11004
#define ID_TREE_PAGES_PLUS 11005
