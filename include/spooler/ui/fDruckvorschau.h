#pragma once
// The print preview: the documents of one print job page by page, with zoom and scrolling, and the only way the
// system's printouts reach the printer (all documents, the current one, or a range of its pages).

#include <memory>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QScrollBar;
class QToolBar;
class basisDockable;
class basisPage;
class clsDokumente;

class fDruckvorschau : public QDialog
{
    Q_OBJECT
public:
    explicit fDruckvorschau(QWidget *parent = nullptr);
    ~fDruckvorschau() override;

    std::shared_ptr<clsDokumente> ParentObj() const { return m_dokumente; }
    // Fills the window with the job's documents and shows page 1 of document 1; nothing changes for nullptr.
    void setParentObj(const std::shared_ptr<clsDokumente> &value);

    // The toolbar's commands by key: "first", "prev", "next", "last", "print", "close" (any case).
    Q_INVOKABLE void tbarMain_ButtonClick(const QString &key);
    // Shows page p of document d.
    void ZeigeSeite(qint16 dokument, qint32 seite);

    qint16 aktuellesDokument() const { return m_aktuellesDokument; }
    qint32 aktuelleSeite() const { return m_aktuelleSeite; }
    qint32 seitenzahl() const { return m_seitenzahl; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void XX_Layout();
    void XX_Zoom(int zunahme, int abnahme);
    void XX_Scroll(Qt::Orientation richtung);
    void XX_Drucken();
    void lviewDokumente_Click(QListWidgetItem *item);

    std::shared_ptr<clsDokumente> m_dokumente;
    qint16 m_aktuellesDokument = 1;
    qint32 m_aktuelleSeite = 0;
    qint32 m_seitenzahl = 0;

    basisDockable *m_oben;
    QToolBar *m_toolbar;
    QLabel *m_seitenzahlen;
    QComboBox *m_zoom;
    QListWidget *m_liste;
    basisPage *m_seite;
    QScrollBar *m_vscroll;
    QScrollBar *m_hscroll;
    QLineEdit *m_tabStopp;
};
