// A sink of the program that keeps what others install in members of its one object.
#include <functional>

class Sink
{
public:
    static Sink &instance()
    {
        static Sink sink;
        return sink;
    }
    using Printer = std::function<void(int)>;
    Printer setPrinter(Printer printer)
    {
        Printer before = std::move(m_printer);
        m_printer = std::move(printer);
        return before;
    }

private:
    Printer m_printer;
    std::function<bool()> m_busy;
};
