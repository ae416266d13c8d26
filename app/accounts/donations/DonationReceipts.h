#pragma once
// Donation receipts: letters made from the club's receipt templates (chosen in the basic settings), one merge row per
// receipt with the donor's address, the club's tax office, tax number and exemption, the amount and the amount in
// words. Each receipt's number is issued and stored with its bookings in one write transaction, so that two users
// never issue the same number of a year; the letters go to the text editor, where the user checks and prints them.

#include "texts/screens/LetterRecipe.h"

#include <QDateTime>

#include <memory>
#include <vector>

class clsApplication;
class clsBJOURNAL;
class clsBJOURNALItem;
class QWidget;

namespace accounts::donations {

// How the receipts' merge rows are filled: 1 the deviating address where the donor has one, else the main address;
// the period of the donation list (both zero: none).
struct ReceiptMerge
{
    qint16 addressKind = 0;
    QDateTime von;
    QDateTime bis;
};

// What a receipt run made: the receipts, the numbers they carry and the letters that hold them, not yet stored.
struct ReceiptRun
{
    int receipts = 0;
    std::vector<qint32> numbers;
    std::vector<textscreens::NewLetter> letters;
};

// Whether a receipt of the booking was printed (SPENDENDRUCK holds a date).
bool hasReceiptPrinted(const clsBJOURNALItem &booking);

// The title of a single receipt of that booking ("Geldspende", "Beitrag als Spende", ...), empty when the booking's
// kind makes no single receipt.
QString singleReceiptTitle(const clsBJOURNALItem &booking, bool politicalParty);

// A single receipt of one donation: a new number of its year unless it has one (a reprint keeps it), today's print
// date, and a letter from the template of its kind. The number, 0 when nothing was made (a missing template is told
// before anything is numbered; errors go to the club's error collection).
qint32 printSingleReceipt(clsApplication &root, clsBJOURNALItem &booking, ReceiptRun &run,
                          const ReceiptMerge &merge = {});
// The collective receipt of the booking's donor and year: every donation of that year that may stand on a receipt
// (credits, not cancelled, not marked as no donation, not in kind) on one receipt under one number.
qint32 printCollectiveReceipt(clsApplication &root, const clsBJOURNALItem &booking, ReceiptRun &run,
                              const ReceiptMerge &merge = {});
// Single receipts for every donation of the list without a print date: one letter per kind of receipt, one merge
// row per donation.
ReceiptRun printAllSingleReceipts(clsApplication &root, clsBJOURNAL &donations, const ReceiptMerge &merge = {});
// Collective receipts for every donor of the list with more than one donation between von and bis that may stand
// on a receipt, one merge row each in one letter; the receipt covers the donor's year of the first such donation.
ReceiptRun printAllCollectiveReceipts(clsApplication &root, clsBJOURNAL &donations, const QDateTime &von,
                                      const QDateTime &bis, const ReceiptMerge &merge = {});

// Asks for the address kind and the period of the donation list ("Spendenliste", preset to the given range).
ReceiptMerge askReceiptMerge(const QDateTime &von, const QDateTime &bis, QWidget *parent);
// Hands the run's letters to the text editor; false when there were none or the editor could not be opened.
bool openReceiptLetters(const ReceiptRun &run);

// The receipt of one booking as the user starts it from a list: the checks and questions, the choice between a
// single and a collective receipt, then the letter in the editor. Tests the right to print receipts first. True
// when a receipt was made.
bool SpendeDrucken(clsApplication &root, const std::shared_ptr<clsBJOURNALItem> &booking, QWidget *parent);

} // namespace accounts::donations
