#pragma once
// The invoices of a sample member, for the screenshot tool.

class QString;
class QWidget;
class clsApplication;

// rechnungen.png (the member's unpaid invoices), rechnung.png (one of them with a payment and a dunning notice).
void saveInvoiceScreens(clsApplication &root, QWidget *frame, const QString &folder);
