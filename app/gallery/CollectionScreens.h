#pragma once
// The collection run screens on the sample club, for the screenshot tool.

class QString;
class QWidget;
class clsApplication;

// beitragseinzug.png (a new direct-debit run), beitragseinzug_ergebnis.png (its test run), beitragseinzuege.png.
void saveCollectionScreens(clsApplication &root, QWidget *frame, const QString &folder);
