#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "BaseLib/Framework/App/Model.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Game/BlockPlace.h"

namespace Vunel::Game {

class CombustibleGroupC;

// One vertical lane: it stacks groups on its own rows, one every 0.1 s while rows above the view
// are free, placing each where the fire can reach it by a relay from another lane's group down
// to the level's lowest group. Only the level's first lane may stack groups without that test,
// and only on the first screen. It counts its ignited and burned-out groups.
//
// "All groups" below is every group the group generator holds, in generation order.
class FireSwimlaneM final : public BaseLib::Framework::RoleModel {
public:
    static constexpr int c_InitFuseBlockElevation = -1;
    static constexpr int c_AdjacentPlaceMin = 0;
    static constexpr int c_AdjacentPlaceMax = 1;

    // Any lane counted an ignited / a burned-out group; handlers read the lanes' counts.
    static inline Engine::Event<> GroupIgnited{"FireSwimlaneM.GroupIgnited"};
    static inline Engine::Event<> GroupBurned{"FireSwimlaneM.GroupBurned"};

    int IgnitedGroupCount = 0;
    int BurnedGroupCount = 0;
    int Order = 0;

    // owner: the lane's controller, owner of the handlers it hooks on its groups.
    FireSwimlaneM(Engine::Object* owner, Engine::Transform* fireSwimlaneTrans);

    // One step of the chain: creates a group when the step is accepted and schedules the next
    // step 0.1 s later; the chain ends at the first refused step.
    void GenerateCombustibleGroup();
    bool CanGenerateCombustibleGroup(BlockPlace& nextFuseBlockPlace, BlockPlace& nextEndBlockPlace);
    // Returns the placed group (null when nothing was placed).
    CombustibleGroupC* GenerateCombustibleGroup(BlockPlace fuseBlockPlace, BlockPlace endBlockPlace);
    void GenerateNextCombustibleGroup();

    // The highest-ending reachable group ending at or above minElevation.
    static CombustibleGroupC* FindHighestIgniteGroup(int minElevation);
    // Follows the chain of lowest other-lane predecessors down to the level's lowest fuse row.
    static bool CanIgnite(const CombustibleGroupC* combustibleGroup, std::span<CombustibleGroupC* const> groupElements);
    // The row nearest to one unit above the top edge of the view; -1 without a camera.
    static int GetMaxElevation();
    static int GetMaxElevation(float offset);
    static void GetCombustibleBlockPlaceInRange(int minElevation, std::vector<BlockPlace>& fuseBlockPlaces,
                                                std::vector<BlockPlace>& combustibleBlockPlaces,
                                                std::vector<BlockPlace>& endBlockPlaces);
    // Distinct rows, ascending.
    static std::vector<BlockPlace> DeleteDuplicate(std::span<const BlockPlace> blockPlaces);
    // End-row candidates for a new group on fuseBlockPlace; absent for a negative row.
    static std::optional<std::vector<BlockPlace>> FindEndBlockPlace(BlockPlace fuseBlockPlace,
                                                                    std::span<const BlockPlace> endBlockPlacesRange,
                                                                    std::span<const BlockPlace> exceptEndBlockPalces);
    static std::vector<BlockPlace> GetDefaultEndBlockPlaces(BlockPlace fuseBlockPlace);
    bool GetDefaultEndBlockPlace(BlockPlace fuseBlockPlace, BlockPlace& endBlockPlace);

    void GroupIgnitedCallback();
    void GroupBurnedCallback();
    int GetAdjacentPlaceCount();

    BlockPlace GetPreGroupEndBlockPlace() const { return m_PreGroupEndBlockPlace; }
    Engine::Transform* GetFireSwimlaneTrans() const { return m_FireSwimlaneTrans.Get(); }

    // Live groups of the generator in generation order.
    static std::vector<CombustibleGroupC*> GetAllGroups();

    // Every draw of the lanes: uniform in [minIncl, maxExcl). Empty: the engine's generator.
    using IntDraw = std::function<int(int minIncl, int maxExcl)>;
    static void SetRandomDraw(IntDraw draw) { s_Draw = std::move(draw); }

private:
    static int Draw(int minIncl, int maxExcl);

    static inline IntDraw s_Draw;

    Engine::Object* m_Owner;
    Engine::Ref<Engine::Transform> m_FireSwimlaneTrans;
    BlockPlace m_PreGroupEndBlockPlace{c_InitFuseBlockElevation};
};

}  // namespace Vunel::Game
