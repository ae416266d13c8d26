#pragma once
// The sample club's accounting for the screens of the tour: the clients 3001 "TSV Musterstadt" (calendar years) and
// 3002 "Segelabteilung" (July to June), each with last year and this year, the first with a chart in folders and a
// posted batch; made the first time a tour asks for them, 3001's year of today current from then on.

#include <memory>

class clsFIBUApplication;
class clsFIBUBUCHUNGSJAHRItem;

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> sampleAccountingYear(clsFIBUApplication &accounting);
