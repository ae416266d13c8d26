#include "members/LetterHooks.h"

namespace members {

namespace {

LetterWriter &writer()
{
    static LetterWriter installed;
    return installed;
}

RecordPageFactory &pageFactory()
{
    static RecordPageFactory installed;
    return installed;
}

RecordPageFactory &panelFactory()
{
    static RecordPageFactory installed;
    return installed;
}

} // namespace

void setLetterWriter(LetterWriter value)
{
    writer() = std::move(value);
}

const LetterWriter &letterWriter()
{
    return writer();
}

void setCorrespondencePageFactory(RecordPageFactory factory)
{
    pageFactory() = std::move(factory);
}

const RecordPageFactory &correspondencePageFactory()
{
    return pageFactory();
}

void setCorrespondencePanelFactory(RecordPageFactory factory)
{
    panelFactory() = std::move(factory);
}

const RecordPageFactory &correspondencePanelFactory()
{
    return panelFactory();
}

} // namespace members
