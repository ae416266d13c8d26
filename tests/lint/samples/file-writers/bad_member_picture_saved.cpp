// A picture held by a member, whose type only the class's header tells, saved at a path.
bool ClubLogo::keep(const QString &path) const
{
    return m_logo.save(path, "PNG");
}
