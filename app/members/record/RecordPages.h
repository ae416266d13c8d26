#pragma once
// The member record's own pages, each made by its factory when its tab is first shown.

class QWidget;

namespace forms {
class RecordPage;
}

namespace members::record {

forms::RecordPage *createGes(QWidget *parent);
forms::RecordPage *createAdr1(QWidget *parent);
forms::RecordPage *createAdr2(QWidget *parent);
forms::RecordPage *createMitgl1(QWidget *parent);
forms::RecordPage *createZahl(QWidget *parent);

} // namespace members::record
