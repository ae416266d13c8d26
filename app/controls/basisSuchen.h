#pragma once
// The search bar above a program's list: it turns the typed text and the chosen kind of match into one LIKE
// pattern with the database's wildcard and hands it to the host, which runs the search on its list.

#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;
class basisTextbox;

class basisSuchen : public QWidget
{
    Q_OBJECT
public:
    explicit basisSuchen(QWidget *parent = nullptr);
    ~basisSuchen() override;

    // The pattern for a search text under a matching mode ("Anfang vom Wort", ...); a numeric text stays as it
    // is, since number columns are compared for equality. Empty for an empty text. Wildcards typed by the user are
    // escaped, so that they match only themselves.
    static QString SearchPattern(const QString &text, const QString &mode, const QString &wildcard);

    Q_INVOKABLE void LoadRes();
    // The search field's own properties.
    QString AllowedChars() const;
    void setAllowedChars(const QString &value);
    QString Caption() const;
    void setCaption(const QString &value);
    // Twips from the bar's left edge to the input.
    qint16 Indentation() const;
    void setIndentation(qint16 value);

    basisTextbox *txtSuchbegriff() const { return m_txtSuchbegriff; }
    QComboBox *txtDefinition() const { return m_txtDefinition; }

public Q_SLOTS:
    void cmdSuchen_Click();
    void cmdAlleAnzeigen_Click();
    void cmdErweiterteSuche_Click();

Q_SIGNALS:
    // The host may rewrite the pattern; connect directly.
    void Search(QString &SearchFor);
    void ShowAll();
    void ExtendedSearch();

private:
    static QString searchPatternOf(const QString &text, const QString &mode, const QString &wildcard);
    basisTextbox *m_txtSuchbegriff;
    QComboBox *m_txtDefinition;
    QPushButton *m_cmdSuchen;
    QPushButton *m_cmdAlleAnzeigen;
    QPushButton *m_cmdErweiterteSuche;
};
