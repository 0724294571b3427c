#pragma once
// Makes the six suite components creatable by their ProgIDs (siq::CreateObject).
namespace siq::suite {

void registerSuiteComponents();

}  // namespace siq::suite
