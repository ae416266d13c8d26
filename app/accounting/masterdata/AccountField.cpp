#include "accounting/masterdata/AccountField.h"

#include "accounting/masterdata/MasterData.h"
#include "controls/basisTextbox.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/StepErrors.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"

#include <cmath>

namespace accounting::masterdata {

qint32 numberOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    return conv::IsNumeric(trimmed) ? qint32(std::lround(conv::CDbl(trimmed))) : 0;
}

bool XF_ValidKontonummer(qint32 nr)
{
    if (nr <= 0)
        return true;
    const auto year = currentYear();
    return year && !year->KontoNichtVorhanden(nr);
}

bool checkAccountField(basisTextbox &field)
{
    if (!conv::IsNumeric(field.Text().trimmed()))
        return true;
    // An account that could not be read is neither there nor missing: the field keeps it and the cursor.
    bool valid = false;
    const auto check = [&] { valid = XF_ValidKontonummer(numberOf(field.Text())); };
    if (const auto year = currentYear(); !year)
        check();
    else if (!readForCheck(yearFileContext(*year), check)) {
        field.setFocus();
        return false;
    }
    if (valid)
        return true;
    platform::MsgBox(QStringLiteral("Kontonummer ist nicht gültig, bitte wiederholen Sie Ihre Eingabe"),
                     platform::vbInformation, QStringLiteral("Hinweis"));
    field.setFocus();
    return false;
}

} // namespace accounting::masterdata
