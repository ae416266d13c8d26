// The register of import runs and their logs as the import screens keep them: a log row belongs to the run that holds
// it, an update of a run goes into the history its caller hands in, and a deleted run takes its log along.

#include "BackupFixture.h"

#include "dasi/clsDASIIMEX.h"

using BackupRegister = BackupFixture;

TEST_F(BackupRegister, ALogRowBelongsToItsRunAndGoesWithIt)
{
    const std::shared_ptr<clsDASIIMEX> register_ = root->DATENIMPORT();
    const std::shared_ptr<clsDASIIMEXItem> run = register_->Add(pattern::StatusNew, 0);
    run->setNAME(QStringLiteral("Import vom 12.01.2005"));
    run->setTyp(2);
    const std::shared_ptr<clsDASIIMEX_DETAILSItem> row = run->Details()->Add(pattern::StatusNew, 0);
    row->setID_IMEX(999);
    row->setINHALT(QStringLiteral("Zahlenfeld JB mit Wert x bei  ungültig."));
    row->setTyp(6);
    run->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    ASSERT_GT(run->ID(), 0);
    EXPECT_EQ(count(QStringLiteral("IMEX_DETAILS"), QStringLiteral("ID_IMEX=?"), {run->ID()}), 1);
    EXPECT_EQ(row->ID_IMEX(), 999);

    // A later update writes its changes into the caller's history.
    RecordingHistory history;
    run->SetOldValues();
    run->setPfad(QStringLiteral("C:\\ALT\\MITGL\\"));
    run->Apply(&history);
    EXPECT_TRUE(history.fields().contains(QStringLiteral("PFAD"))) << history.fields().join(',').toStdString();

    // The register read anew finds the run by name, with its log.
    root->Reload();
    const std::shared_ptr<clsDASIIMEX> read = root->DATENIMPORT();
    ASSERT_EQ(read->CountAll(), 1);
    EXPECT_EQ(read->GetPosByValue(QStringLiteral("mport"), QStringLiteral("NAME")), 1);
    EXPECT_EQ(read->GetPosByValue(QStringLiteral("mport"), QStringLiteral("NAME"), QString(), QString(), true), 0);
    ASSERT_EQ(read->Item(1)->Details()->CountAll(), 1);
    EXPECT_EQ(read->Item(1)->Details()->Item(1)->Typenbeschreibung(), QStringLiteral("Fehler"));

    read->Item(1)->setStatus(pattern::StatusDeleted);
    read->Item(1)->Apply();
    EXPECT_EQ(count(QStringLiteral("IMEX")), 0);
    EXPECT_EQ(count(QStringLiteral("IMEX_DETAILS")), 0);
}

TEST(BackupLogRow, KindsAreDescribedByTheirNumber)
{
    const std::pair<qint32, const char *> kinds[] = {{1, "Abfrage"},     {2, "Delete"}, {3, "Update"}, {4, "Insert"},
                                                     {5, "Information"}, {6, "Fehler"}, {0, ""},       {7, ""}};
    for (const auto &[typ, text] : kinds) {
        clsDASIIMEX_DETAILSItem row;
        row.setTyp(typ);
        EXPECT_EQ(row.Typenbeschreibung(), QString::fromUtf8(text)) << typ;
    }
}
