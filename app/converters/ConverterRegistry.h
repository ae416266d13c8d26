#pragma once
// The converters there are: each is a name, a description, the files it reads from one folder and the function
// that converts them in a run. The command-line tool lists them and runs one into a club.

#include "ConversionLog.h"
#include "ConverterFile.h"

#include <functional>
#include <map>
#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

class clsApplication;

namespace converters {

class ConversionRun;

// One converter: its name, what it converts, the files it reads and the routine that converts them.
struct ConverterDefinition
{
    QString name;        // as the tool is told it
    QString description; // German, one line
    QStringList files;   // the files it reads from the folder, in the order it reads them
    std::function<void(ConversionRun &run, const QDir &folder)> convert;
};

// Every converter, in the order the tool lists them.
const std::vector<ConverterDefinition> &converterDefinitions();
const ConverterDefinition *findConverter(const QString &name);

// The path of a file of the folder, found without regard to the case of its name; the name in the folder when
// there is none, so that the run reports it missing.
QString fileIn(const QDir &folder, const QString &name);

// What a run of a converter did: its log, the rows it added, and whether they are written; or why it was refused
// as a whole.
struct ConversionResult
{
    ConversionLog log;
    std::map<QString, qint64> added; // rows per table, added or (dry run) that would be added
    bool written = false;
    QStringList refusals; // not empty: the run was refused as a whole and wrote nothing
};

// Runs the converter over the files of the folder into the club of the application, reading them in `charset`;
// `progress`, when given, is told how the run goes on. Every file the converter reads must be there and be text:
// otherwise the run is refused before anything is converted.
ConversionResult runConverter(clsApplication &application, const ConverterDefinition &converter, const QString &folder,
                              bool dryRun, const std::function<void(const QString &text)> &progress = nullptr,
                              Charset charset = Charset::Recognised);

// The definitions of each source file, gathered by converterDefinitions.
std::vector<ConverterDefinition> foreignExportConverters();
std::vector<ConverterDefinition> memberFileConverters();
std::vector<ConverterDefinition> catalogueConverters();
std::vector<ConverterDefinition> memberListConverters();
std::vector<ConverterDefinition> departmentCodeConverters();
std::vector<ConverterDefinition> columnFileConverters();
std::vector<ConverterDefinition> rehabSportsConverters();
std::vector<ConverterDefinition> numberedExportConverters();
std::vector<ConverterDefinition> namedExportConverters();
std::vector<ConverterDefinition> departmentDuesConverters();
std::vector<ConverterDefinition> statusExportConverters();
std::vector<ConverterDefinition> payerNameConverters();

} // namespace converters
