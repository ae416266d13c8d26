#pragma once
// The columns that every row a member holds in a department, under a dues key, for an honour or a function carries
// after its keys, in the tables' order: four free dates and texts and seven free numbers, the entry, leaving and
// notice dates, the pause with its reason, the state, the two notice fields, the work duty and the change stamp.

#define TAVORO_MEMBER_ROW_COLUMNS(X)                                                                                   \
    X(DATUM1, "DATUM1", Date, Std)                                                                                     \
    X(DATUM2, "DATUM2", Date, Std)                                                                                     \
    X(DATUM3, "DATUM3", Date, Std)                                                                                     \
    X(DATUM4, "DATUM4", Date, Std)                                                                                     \
    X(ZEICHEN1, "ZEICHEN1", Text, Std)                                                                                 \
    X(ZEICHEN2, "ZEICHEN2", Text, Std)                                                                                 \
    X(ZEICHEN3, "ZEICHEN3", Text, Std)                                                                                 \
    X(ZEICHEN4, "ZEICHEN4", Text, Std)                                                                                 \
    X(ZAHL1, "ZAHL1", Double, Std)                                                                                     \
    X(ZAHL2, "ZAHL2", Double, Std)                                                                                     \
    X(ZAHL3, "ZAHL3", Double, Std)                                                                                     \
    X(ZAHL4, "ZAHL4", Double, Std)                                                                                     \
    X(ZAHL5, "ZAHL5", Double, Std)                                                                                     \
    X(ZAHL6, "ZAHL6", Double, Std)                                                                                     \
    X(ZAHL7, "ZAHL7", Double, Std)                                                                                     \
    X(EINTRITT, "EINTRITT", Date, Std)                                                                                 \
    X(AUSTRITT, "AUSTRITT", Date, Std)                                                                                 \
    X(KUEND_EING, "KUEND_EING", Date, Std)                                                                             \
    X(KUEND_BEST, "KUEND_BEST", Date, Std)                                                                             \
    X(STILL_VON, "STILL_VON", Date, Std)                                                                               \
    X(STILL_BIS, "STILL_BIS", Date, Std)                                                                               \
    X(STILL_GRND, "STILL_GRND", Text, Std)                                                                             \
    X(AKTIV, "AKTIV", Text, Std)                                                                                       \
    X(BEI_KUE_1J, "BEI_KUE_1J", Double, Std)                                                                           \
    X(KZBEI_KUE_JN, "BEI_KUE_JN", Bool, Std)                                                                           \
    X(ARBD_SOLL, "ARBD_SOLL", Double, Std)                                                                             \
    X(ARBD_GELDWERT, "ARBD_GELDWERT", Double, Std)                                                                     \
    X(ARBD_IST, "ARBD_IST", Double, Std)                                                                               \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)
