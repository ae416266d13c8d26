/*
 * Appends each letter's pages to one flat list, so an empty run gives an empty list.
 */
#include "ReceiptPdf.h"

#include "EditorPrintout.h"

#include "accounts/donations/DonationReceipts.h"

QStringList printedReceiptPages(const accounts::donations::ReceiptRun &run)
{
    QStringList pages;
    for (const textscreens::NewLetter &letter : run.letters)
        pages << editorprintout::printedPages(letter.document);
    return pages;
}
