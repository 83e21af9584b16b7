// The designs open in the program: the documents of one document template,
// or of all of them, in the order the templates list them.
#pragma once

#include <vector>

class CDocTemplate;
class CTavelDoc;

std::vector<CTavelDoc*> DesignsOf(CDocTemplate* docTemplate);
// Every open design; none before the application is made.
std::vector<CTavelDoc*> OpenDesigns();
