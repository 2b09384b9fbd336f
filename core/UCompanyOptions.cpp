/*
 * One function-local object, built on first use, holds the options; setting assigns over it, so
 * references handed out earlier see the new values.
 */
#include "core/UCompanyOptions.h"

#include "platform/grid/GridStyle.h"

namespace {
TCompanyOptions& options()
{
    static TCompanyOptions o;
    return o;
}
} // namespace

const TCompanyOptions& CompanyOptions() { return options(); }
void SetCompanyOptions(const TCompanyOptions& o) { options() = o; }

const grid::GridStyleSheet* DefaultGridStyleSheet = nullptr;

void ApplyGridStyleSheet(QWidget* form) { grid::ApplyGridStyleSheet(form, DefaultGridStyleSheet); }
