#pragma once
// The print options of the preview's print command: all documents, the current document or a range of its pages,
// and the number of copies.

#include <QDialog>

class QLineEdit;
class QRadioButton;

class fPrinterAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fPrinterAuswahl(QWidget *parent = nullptr);
    ~fPrinterAuswahl() override;

    // First and last document of the job; stored only.
    qint16 DokStart() const { return m_dokStart; }
    void setDokStart(qint16 value) { m_dokStart = value; }
    qint16 DokEnde() const { return m_dokEnde; }
    void setDokEnde(qint16 value) { m_dokEnde = value; }

    // True when the dialog was left with "Drucken".
    bool Drucken() const { return m_drucken; }
    // 3 pages, 2 current document, 1 all documents, 0 nothing chosen.
    qint16 ArtAuswahl() const;
    // The numbers at the start of the boxes, rounded; 0 for an empty or other text.
    qint16 SeiteVon() const;
    qint16 SeiteBis() const;
    qint32 Kopien() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRadioButton *m_alle;
    QRadioButton *m_aktuell;
    QRadioButton *m_seiten;
    QLineEdit *m_start;
    QLineEdit *m_ende;
    QLineEdit *m_kopien;
    qint16 m_dokStart = 0;
    qint16 m_dokEnde = 0;
    bool m_drucken = false;
    [[maybe_unused]] bool m_sortieren = true; // collated copies; there is no control for it
};
