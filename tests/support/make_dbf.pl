#!/usr/bin/perl
# Writes dBASE tables with Perl's XBase module (Debian: libdbd-xbase-perl), an implementation independent of the
# program's own reader, from a description of the tables on standard input:
#   TABLE <file> <version 3|4> <code page byte>   (the file's path may hold blanks)
#   FIELD <name> <type> <length> <decimals>
#   ROW <value>|<value>|...        (UTF-8; texts are written in the table's code page)
#   DELETED <value>|<value>|...    (a row marked deleted)
# A table is written when the next TABLE line or the end of the input comes.
use strict;
use warnings;
use XBase;
use Encode qw(encode decode);

my %encodings = (0 => 'cp437', 1 => 'cp437', 2 => 'cp850', 3 => 'cp1252', 0x57 => 'cp1252');
my ($file, $version, $codepage, @names, @types, @lengths, @decimals, @rows);

sub write_table {
    return unless defined $file;
    # XBase names the files <base>.dbf and <base>.dbt; the table keeps the name it was given.
    (my $base = $file) =~ s/\.dbf$//i;
    unlink $file, "$base.dbf", "$base.dbt";
    my $table = XBase->create(name => $base, version => $version, codepage => $codepage,
                              field_names => [@names], field_types => [@types],
                              field_lengths => [@lengths], field_decimals => [@decimals])
        or die XBase->errstr;
    my $encoding = $encodings{$codepage} // 'cp437';
    my $n = 0;
    for my $row (@rows) {
        my ($deleted, @values) = @$row;
        # An empty number, date or flag stays empty (blanks), as the older program left them.
        @values = map {
            $types[$_] =~ /[CM]/ ? encode($encoding, decode('UTF-8', $values[$_] // ''))
                : (defined $values[$_] && $values[$_] ne '') ? $values[$_] : undef
        } 0 .. $#types;
        $table->set_record($n, @values) or die $table->errstr;
        $table->delete_record($n) if $deleted;
        $n++;
    }
    $table->close;
    rename("$base.dbf", $file) or die "rename: $!" unless "$base.dbf" eq $file;
    ($file, @names, @types, @lengths, @decimals, @rows) = (undef);
    @names = @types = @lengths = @decimals = @rows = ();
}

while (my $line = <STDIN>) {
    chomp $line;
    next if $line eq '';
    if ($line =~ /^TABLE (.+) (\d+) (\d+)$/) {
        write_table();
        ($file, $version, $codepage) = ($1, $2, $3);
    } elsif ($line =~ /^FIELD (\S+) (\S) (\d+) (\d+)$/) {
        push @names, $1; push @types, $2; push @lengths, $3; push @decimals, $4;
    } elsif ($line =~ /^(ROW|DELETED) ?(.*)$/) {
        push @rows, [$1 eq 'DELETED', split(/\|/, $2, -1)];
    } else {
        die "unbekannte Zeile: $line\n";
    }
}
write_table();
