#pragma once
// Makes the six suite components creatable by their ProgIDs (siq::CreateObject).
namespace siq::suite {

void installSuiteComponents();

}  // namespace siq::suite
