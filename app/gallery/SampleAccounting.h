#pragma once
// The sample club's accounting for the screens of the tour: the client 3001 "Musterverein" with this year as its
// fiscal year and a small chart, made the first time a tour asks for it and current from then on.

#include <memory>

class clsFIBUApplication;
class clsFIBUBUCHUNGSJAHRItem;

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> sampleAccountingYear(clsFIBUApplication &accounting);
