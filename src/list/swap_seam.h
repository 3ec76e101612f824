#pragma once
// Test seam: a swap whose step fails is normally put back at once. With the
// undo held back, the failed step leaves the files exactly as a crash at that
// point would, so tests can prove the recovery from every such point.
namespace zembra::list {

void hold_back_undo(bool hold);
bool undo_held_back();

}  // namespace zembra::list
