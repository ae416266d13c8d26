/*
 * Joins the definitions that the converter groups supply into one list, finds a converter in it by
 * name, and runs it over a folder. A run checks the converter's listed files first, converts only
 * when none is refused, and then gathers counts, outcome, log and refusals into one result.
 */
#include "ConverterRegistry.h"

#include "ConversionRun.h"

namespace converters {

const std::vector<ConverterDefinition> &converterDefinitions()
{
    // Built on the first call and unchanged afterwards, so the pointers findConverter returns into
    // it stay valid.
    static const std::vector<ConverterDefinition> all = [] {
        std::vector<ConverterDefinition> list;
        for (auto part :
             {foreignExportConverters, memberFileConverters, catalogueConverters, memberListConverters,
              departmentCodeConverters, columnFileConverters, rehabSportsConverters, numberedExportConverters,
              namedExportConverters, departmentDuesConverters, statusExportConverters, payerNameConverters}) {
            std::vector<ConverterDefinition> definitions = part();
            list.insert(list.end(), definitions.begin(), definitions.end());
        }
        return list;
    }();
    return all;
}

const ConverterDefinition *findConverter(const QString &name)
{
    for (const ConverterDefinition &definition : converterDefinitions())
        if (definition.name.compare(name, Qt::CaseInsensitive) == 0)
            return &definition;
    return nullptr;
}

QString fileIn(const QDir &folder, const QString &name)
{
    // Matches without regard to case, so "ADR.TXT" is found for "adr.txt" on a case-sensitive file
    // system too.
    for (const QString &entry : folder.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    // With no match the name as asked goes back, and fileRefusal then reports that file as
    // missing.
    return folder.filePath(name);
}

ConversionResult runConverter(clsApplication &application, const ConverterDefinition &converter, const QString &folder,
                              bool dryRun, const std::function<void(const QString &text)> &progress, Charset charset)
{
    ConversionRun run(application, dryRun);
    run.setProgress(progress);
    run.setCharset(charset);
    const QDir source(folder);
    // The loop does not stop at the first refusal, so one run names every unusable file.
    for (const QString &file : converter.files)
        if (const QString refusal = fileRefusal(fileIn(source, file), charset); !refusal.isEmpty())
            run.refuseRun(refusal);
    if (run.refusals().isEmpty())
        converter.convert(run, source);
    ConversionResult result;
    // Counted before finish, whose rollback would take a dry run's rows away; convert may itself
    // have refused the run, which then reports no rows.
    result.added = run.refusals().isEmpty() ? run.added() : std::map<QString, qint64>{};
    result.written = run.finish();
    result.log = run.log();
    result.refusals = run.refusals();
    return result;
}

} // namespace converters
