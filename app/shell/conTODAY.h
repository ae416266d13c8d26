#pragma once
// The start page, the first program window of an open club: the product's logo, name and version, the club's
// numbers of contacts and members, a month calendar and the addresses the current user opened last. It changes
// no data. Clicking the three coloured dots on the logo in the right order reveals a hidden input box.

#include "shell/ContentControl.h"

#include <QPointer>

class bapiADRGrid;
class bapiKALENDER;
class clsApplication;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class conTODAY : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conTODAY(QWidget *parent = nullptr);
    ~conTODAY() override;

    void SetParentObj() override;
    Q_INVOKABLE QObject *ParentObj() const;
    // Takes the club's member root and fills the page; anything else, or nullptr, leaves the page as it is.
    Q_INVOKABLE void setParentObj(QObject *value);
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    // The version as the page shows it: major.minor (Revision n) of major.minor.revision.
    static QString VersionText(const QString &version);

    QLabel *lblVersion() const { return m_lblVersion; }
    QLabel *lblAnzahlKontakte() const { return m_lblAnzahlKontakte; }
    QLabel *lblAnzahlMitglieder() const { return m_lblAnzahlMitglieder; }
    bapiADRGrid *bapiADRGridRecent() const { return m_grid; }
    bapiKALENDER *Kalender() const { return m_kalender; }
    QTabWidget *C1Tab() const { return m_tab; }
    QLabel *Image1() const { return m_image1; }
    QLabel *imgRot() const { return m_imgRot; }
    QLabel *imgGelb() const { return m_imgGelb; }
    QLabel *imgBlau() const { return m_imgBlau; }
    QLineEdit *txtSecretAgent() const { return m_txtSecretAgent; }
    QPushButton *cmdSecretAgent() const { return m_cmdSecretAgent; }
    QPushButton *cmdDetails() const { return m_cmdDetails; }
    QLabel *picBild() const { return m_picBild; }
    // The letters of the coloured dots clicked since the box was last revealed or the logo clicked.
    QString ClickBuffer() const { return m_clickBuffer; }

    // The handlers of the page's controls, reached by clicks and callable by tests.
    void imgRot_Click();
    void imgGelb_Click();
    void imgBlau_Click();
    void Image1_Click();
    void cmdSecretAgent_Click();
    void cmdDetails_Click();
    void bapiADRGridRecent_DblClick(int Position);
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void XX_DataToForm();
    void colourClicked(QChar letter);
    QLabel *label(const QString &name, const QString &text, int leftTwips, int topTwips, int widthTwips);

    QPointer<clsApplication> m_root;
    QObject *m_storedRows = nullptr;
    QString m_clickBuffer;

    QFrame *m_shape1;
    QLabel *m_image1;
    QLabel *m_imgRot;
    QLabel *m_imgGelb;
    QLabel *m_imgBlau;
    QLabel *m_lblVersion;
    QLabel *m_lblAnzahlKontakte;
    QLabel *m_lblAnzahlMitglieder;
    QPushButton *m_cmdDetails;
    bapiKALENDER *m_kalender;
    QTabWidget *m_tab;
    bapiADRGrid *m_grid;
    QLineEdit *m_txtSecretAgent;
    QPushButton *m_cmdSecretAgent;
    QLabel *m_picBild;
};
