#pragma once
// The address list on a sample club of a few hundred members, for the screenshot tool.

class QString;
class QWidget;
class clsApplication;

// Adds a few hundred members and contacts with German names, places and main-club memberships (some resigned).
void fillSampleAddresses(clsApplication &root);
// adressen.png: the address module over the club's list; abteilungen.png: the department catalogue.
void saveAddressScreens(clsApplication &root, QWidget *frame, const QString &folder);
