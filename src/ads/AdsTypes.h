// Registers the advertising components with the type registry.
#pragma once

void RegisterAdsTypes();
