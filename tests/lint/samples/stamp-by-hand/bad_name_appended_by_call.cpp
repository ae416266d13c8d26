// The stamp's column appended to the column names by a call, as a plain literal.
void addStamp(QStringList &columns, QVariantList &values)
{
    columns.append("LAENDERUNG");
    values.append(platform::now());
}
