/*
 * Turns a failed save into a notice; the returned handler keeps a reference to notices, which must
 * outlive it.
 */
#include "ui/SaveFailureNotice.h"

#include "ui/GameScreenPeers.h"

namespace slidefall {

std::function<void(bool saved)> NoticeWhenSavesFail(Notices& notices) {
    return [&notices](bool saved) {
        if (!saved) notices.ShowNotice(kSavesFailingNotice);
    };
}

}  // namespace slidefall
