/*
 * Explains to the user why a typed amount cannot be read. The amount parser alone decides whether
 * the text is valid; amountProblem then looks for the reason, and the field functions show it,
 * either on demand or each time the field validates.
 */
#include "forms/TypedAmount.h"

#include "controls/basisTextbox.h"
#include "platform/Amount.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsUSERItem.h"

#include <algorithm>

namespace forms {

namespace {

// Takes only 0 to 9, whereas QChar::isDigit would accept the digits of other scripts too.
bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Whether the points of the whole part stand between groups of three digits, as in "1.234.567".
bool pointsGroupThousands(QStringView whole)
{
    // "12.34" fails on its second group of two digits, and ".500" on its empty first group.
    const QList<QStringView> groups = whole.split(u'.');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        if ((i == 0 && (size < 1 || size > 3)) || (i > 0 && size != 3))
            return false;
    }
    return true;
}

} // namespace

bool typesCommercialComma(clsApplication *root)
{
    const std::shared_ptr<clsUSERItem> user = root ? root->CurrentUserItem() : nullptr;
    return user && user->KZKAUFMAENNISCHESKOMMA();
}

// The order of the tests matters: each one relies on the earlier ones having ruled out their case,
// and the last message is what remains. An empty result means no problem, which includes an empty
// field.
QString amountProblem(const QString &typed, bool commercialComma)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || money::Amount::fromTypedText(text, commercialComma))
        return QString();
    const QString quoted = QStringLiteral("Der Betrag „") + text + QStringLiteral("“ ");
    QString body = text;
    body.remove(u'€');
    body = body.trimmed();
    if (body.startsWith(u'-') || body.startsWith(u'+'))
        body = body.mid(1).trimmed();
    // One leading sign has been cut off, so a sign found now stands elsewhere, as in "5-", or is a
    // second one.
    if (body.contains(u'-') || body.contains(u'+'))
        return quoted + QStringLiteral("hat sein Vorzeichen nicht am Anfang.");
    if (!std::all_of(body.begin(), body.end(), [](QChar ch) { return isDigit(ch) || ch == u',' || ch == u'.'; }))
        return quoted + QStringLiteral("enthält Zeichen, die in einem Betrag nicht stehen können.");
    if (body.count(u',') > 1)
        return quoted + QStringLiteral("enthält mehr als ein Komma.");
    const qsizetype comma = body.indexOf(u',');
    // "1.234,56" splits into "1.234" and "56". Both are views into body, which must not change
    // from here on.
    const QStringView whole = comma < 0 ? QStringView(body) : QStringView(body).left(comma);
    const QStringView decimals = comma < 0 ? QStringView() : QStringView(body).mid(comma + 1);
    if (decimals.contains(u'.'))
        return quoted + QStringLiteral("hat einen Punkt hinter dem Komma.");
    if (decimals.size() > 2)
        return quoted + QStringLiteral("hat mehr als zwei Stellen nach dem Komma.");
    if (whole.contains(u'.') && !pointsGroupThousands(whole))
        return quoted + QStringLiteral("hat einen Punkt, der keine Tausender trennt; das Komma trennt die Cent ab.");
    // Catches texts such as a lone comma, which pass all the tests above.
    if (!std::any_of(body.begin(), body.end(), isDigit))
        return quoted + QStringLiteral("enthält keine Ziffer.");
    return quoted + QStringLiteral("ist zu groß.");
}

QString amountRefusal(const QString &problem)
{
    return problem + QStringLiteral(" Bitte korrigieren Sie Ihre Eingabe.");
}

namespace {

// The problem of the field's amount, told; false when there is none.
bool toldAmountProblem(const basisTextbox &field)
{
    const QString problem = amountProblem(field.Text(), field.CommercialComma());
    if (problem.isEmpty())
        return false;
    platform::MsgBox(amountRefusal(problem), platform::vbInformation, QStringLiteral("Hinweis"));
    return true;
}

} // namespace

bool holdsAmount(basisTextbox &field)
{
    if (!toldAmountProblem(field))
        return true;
    field.setFocus();
    return false;
}

void refuseUnreadableAmount(basisTextbox &field)
{
    // The problem is tested first, so its message appears even when another handler has already
    // cancelled, and that earlier cancel is kept.
    QObject::connect(&field, &basisTextbox::MyValidate, &field,
                     [&field](bool &cancel) { cancel = toldAmountProblem(field) || cancel; });
}

} // namespace forms
