#pragma once
// One entry of the field dictionary: a field users pick by its caption without knowing the database, with where
// its value lives, its type, how an input field for it is built, its mail-merge key and where it is offered.

#include "pattern/ItemBase.h"

// The columns the entry saves and compares, in the order of its export.
#define CLSFELDER_SAVED_COLUMNS(X)                                                                                     \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(CAPTION, "CAPTION", Text, Std)                                                                                   \
    X(SPARTE, "SPARTE", Text, Std)                                                                                     \
    X(TABELLE, "TABELLE", Text, Std)                                                                                   \
    X(KEY, "KEY", Text, Std)                                                                                           \
    X(DBFELD, "DBFELD", Text, Std)                                                                                     \
    X(Feld, "FELD", Text, Std)                                                                                         \
    X(DATENTYP, "DATENTYP", Int32, Std)                                                                                \
    X(CONTROLTYP, "CONTROLTYP", Int32, Std)                                                                            \
    X(MASKE, "MASKE", Text, Std)                                                                                       \
    X(KZLISTE, "KZLISTE", Bool, Std)                                                                                   \
    X(KZERLAUBELIKE, "KZERLAUBELIKE", Bool, Std)                                                                       \
    X(KZERLAUBEINSQL, "KZERLAUBEINSQL", Bool, Std)                                                                     \
    X(KZVORBELEGBAR, "KZVORBELEGBAR", Bool, Std)                                                                       \
    X(KZMASKE, "KZMASKE", Bool, Std)                                                                                   \
    X(KZSELEKTIERBAR, "KZSELEKTIERBAR", Bool, Std)                                                                     \
    X(ALLOWEDCHARS, "ALLOWEDCHARS", Text, Std)                                                                         \
    X(AUSWAHLDISPLAYFIELDS, "AUSWAHLDISPLAYFIELDS", Text, Std)                                                         \
    X(AUSWAHLRETURNFIELD, "AUSWAHLRETURNFIELD", Text, Std)                                                             \
    X(AUSWAHLRETURNKEYFIELD, "AUSWAHLRETURNKEYFIELD", Text, Std)                                                       \
    X(AUSWAHLSQL, "AUSWAHLSQL", Text, Std)                                                                             \
    X(BUTTONCAPTION, "BUTTONCAPTION", Text, Std)                                                                       \
    X(BUTTONPICTURE, "BUTTONPICTURE", Int32, Std)                                                                      \
    X(Beschreibung, "BESCHREIBUNG", Text, Std)                                                                         \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

// Display hints of the free lists: read with the entry and copied with it, but never written back, compared or
// exported, and a change of them leaves the entry unchanged.
#define CLSFELDER_HINT_COLUMNS(X)                                                                                      \
    X(DEFAULTLENGTH, "DEFAULTLENGTH", Int16, Std, clsFELDERItem::kHintFlags)                                           \
    X(ANZDEZ, "ANZDEZ", Int16, Std, clsFELDERItem::kHintFlags)

#define CLSFELDER_COLUMNS(X) CLSFELDER_SAVED_COLUMNS(X) CLSFELDER_HINT_COLUMNS(X)

class clsFELDERItem : public pattern::ItemBase
{
public:
    static constexpr unsigned kHintFlags = pattern::NotInserted | pattern::NotUpdated | pattern::NotInFile;

    enum Column { CLSFELDER_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFELDER_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFELDERItem();

    CLSFELDER_SAVED_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    qint16 DEFAULTLENGTH() const { return m_defaultLength; }
    void setDEFAULTLENGTH(qint16 value) { let(Col_DEFAULTLENGTH, value); }
    qint16 ANZDEZ() const { return m_anzDez; }
    void setANZDEZ(qint16 value) { let(Col_ANZDEZ, value); }

    void let(int column, const QVariant &value) override;

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    void rowLoaded() override;

private:
    // The hints live beside the row's values, so that the row's saved copy and dirty test never see them.
    qint16 m_defaultLength = 0;
    qint16 m_anzDez = 0;
};
