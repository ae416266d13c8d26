#pragma once
// The address list on a sample club of a few hundred members, for the screenshot tool.

#include <QtGlobal>

class QString;
class QWidget;
class clsADRESSEN;
class clsApplication;

// Adds a few hundred members and contacts with German names, places and main-club memberships (some resigned).
void fillSampleAddresses(clsApplication &root);
// The position of the address with that ID in a list of addresses; 0 when it is not in it.
qint32 positionOfAddress(const clsADRESSEN &list, qint32 id);
// adressen.png: the address module over the club's list; abteilungen.png: the department catalogue.
void saveAddressScreens(clsApplication &root, QWidget *frame, const QString &folder);
