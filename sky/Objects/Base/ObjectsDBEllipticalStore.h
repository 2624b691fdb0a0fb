#pragma once
#include <vector>

#include "sky/DB/Objects/IObjectsDB.h"
#include "sky/Objects/Base/IObjectsLoader.h"
#include "sky/Objects/Solar/Objects/EllipticalObject.h"

namespace Morvane::Sky {

// The elements loader's store over the older objects database's elliptical
// table: rows become records and back, an empty text standing for a null
// column. The database is borrowed and must outlive the store.
class ObjectsDBEllipticalStore : public IEllipticalObjectsStore {
public:
    explicit ObjectsDBEllipticalStore(DB::IObjectsDB& db) : db_(db) {}

    std::vector<EllipticalObject> EllipticalObjects() override;
    void UpdateEllipticalsFromServer(const std::vector<EllipticalObject>& objects) override;

    static EllipticalObject FromRow(const DB::ObjectsDAL::EllipticalObject& row);
    static DB::ObjectsDAL::EllipticalObject ToRow(const EllipticalObject& record);

private:
    DB::IObjectsDB& db_;
};

} // namespace Morvane::Sky
