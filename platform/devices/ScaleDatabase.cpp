#include "platform/devices/ScaleDatabase.h"

namespace dev {

namespace {
ScaleDatabaseFactory& scaleDatabases()
{
    static ScaleDatabaseFactory f;
    return f;
}
} // namespace

ScaleDatabase::~ScaleDatabase() = default;

void RegisterScaleDatabase(ScaleDatabaseFactory factory) { scaleDatabases() = std::move(factory); }

std::unique_ptr<ScaleDatabase> CreateScaleDatabase() { return scaleDatabases() ? scaleDatabases()() : nullptr; }

} // namespace dev
