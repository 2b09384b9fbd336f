/*
 * Holds the one shared set of page functions, empty until registered.
 */
#include "core/UVoucherPages.h"

TVoucherPagesPeer& VoucherPagesPeer()
{
    static TVoucherPagesPeer peer;
    return peer;
}
