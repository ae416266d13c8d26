#pragma once
// The accounting's master-data windows on the sample club, for the screenshot tool: the tax keys, fixed accounts,
// booking templates and cost groups of a sample client's current fiscal year, each list and its dialog.

class QString;
class QWidget;

// steuersaetze.png, steuerschluessel.png, festkonten.png, festkonto.png, buchungsvorlagen.png, buchungsvorlage.png,
// kostengruppen.png, kostengruppe.png.
void saveAccountingMasterDataScreens(QWidget *frame, const QString &folder);
