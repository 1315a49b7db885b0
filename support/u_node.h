// One link of a CUObList: the object it carries and its neighbours. Nodes are made and freed
// by their list only.
#pragma once

class CUObject;
class CUObList;

class CUNode {
 public:
  CUNode* GetNext() const { return m_pNext; }    // null at the tail
  CUNode* GetPrev() const { return m_pPrev; }    // null at the head
  CUObject* GetData() const { return m_pData; }  // the object carried

 private:
  friend class CUObList;
  CUNode(CUObList* pList, CUObject* pData) : m_pList(pList), m_pData(pData) {}

  CUObList* m_pList;  // the list the node belongs to, so foreign nodes are recognised
  CUObject* m_pData;  // not owned
  CUNode* m_pPrev = nullptr;
  CUNode* m_pNext = nullptr;
};
