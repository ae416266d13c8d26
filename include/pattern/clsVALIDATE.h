#pragma once
// One validation message of an item: the text shown to the user, the field it concerns and its kind.

#include <memory>
#include <QList>
#include <QString>

enum ValiArt { vartMussfeld = 0, vartFalscheingabe = 1, vartWertNichtEindeutig = 2 };

class clsVALIDATE
{
public:
    QString Beschreibung;
    QString KEY;
    ValiArt ART = vartMussfeld;
};

// The collection that Validate appends to and returns.
using ValCollection = QList<clsVALIDATE>;
using ValCollectionPtr = std::shared_ptr<ValCollection>;
