#pragma once
// The findings of the watch over the written rows (WriteCheck.h) that the other programs of a test (a second
// program, the conversion tool) wrote into the file of findings: at the end of each test they fail it.

#include "WriteCheck.h"

#include <gtest/gtest.h>
#include <QString>
#include <utility>

class WriteFindings : public ::testing::EmptyTestEventListener
{
public:
    explicit WriteFindings(QString file) : m_file(std::move(file)) {}

private:
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        for (const QString &finding : writecheck::takeFindings(m_file))
            ADD_FAILURE() << "in another program of the test: " << finding.toStdString();
    }

    QString m_file;
};
