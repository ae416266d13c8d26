#pragma once
// The text screens as the member screens reach them: the text library registers its entries at the program's start,
// and the address list offers "Serienbrief schreiben..." and "Brief schreiben..." and the record window its
// correspondence tab only while an entry is registered (the member library does not link the text screens).

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class clsADRESSENItem;

namespace forms {
class RecordPage;
}

namespace members {

// Writes a letter (documentType 1) or a serial letter (2 to the marked, 3 to all addresses of the list).
using LetterWriter = std::function<void(const std::vector<std::shared_ptr<clsADRESSENItem>> &addresses,
                                        qint16 documentType, QWidget *parent)>;
void setLetterWriter(LetterWriter writer);
const LetterWriter &letterWriter();

// The correspondence of an address: the record window's tab, and the address list's side panel (with its toolbar,
// the folders above the letters).
using RecordPageFactory = std::function<forms::RecordPage *(QWidget *parent)>;
void setCorrespondencePageFactory(RecordPageFactory factory);
const RecordPageFactory &correspondencePageFactory();
void setCorrespondencePanelFactory(RecordPageFactory factory);
const RecordPageFactory &correspondencePanelFactory();

} // namespace members
