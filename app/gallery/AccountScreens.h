#pragma once
// The member account screens on the sample club, for the screenshot tool.

class QString;
class QWidget;
class clsApplication;

// kontoblatt.png: the account sheet of the first member with a dues debit, a part payment and a donation.
void saveAccountScreens(clsApplication &root, QWidget *frame, const QString &folder);
