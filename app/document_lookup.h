// Finding the application's document templates, documents and views by number: templates
// count from 1 in the order they were registered, documents of a template and views of a
// document from 0 in their owners' order. Each gives null (or 0) when there is no such one.
#pragma once

#include "platform/framework/afxwin.h"

// A new, visible, empty document of template nTemplate.
CDocument* NewDocument(int nTemplate);
int GetDocTemplateCount();
CDocTemplate* GetDocTemplate(int nTemplate);
CDocument* GetDoc(int nTemplate, int nDocument);
CView* GetView(int nTemplate, int nDocument, int nView);
CView* GetView(CDocument* pDocument, int nView);
