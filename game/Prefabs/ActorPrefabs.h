// Templates of the nine actor kinds ("Prefabs/Actors/<Kind>").
#pragma once

void RegisterActorPrefabs();
