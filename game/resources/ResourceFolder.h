// ResourceFolder: the folder ids of the catalogue's folder text, "Abinside_" + the folder.
#pragma once

// Holds folder ids as compile-time text, each constant spelled exactly like its own name, so an id
// can be searched for in code in the same form as in the data. They are plain character pointers:
// comparing two with == compares addresses, so turn one into a std::string first, as happens when
// they fill the folder list of LoadManager::AddFolderCallBack.
struct ResourceFolder {
    static constexpr const char* Abinside_TreeGraph = "Abinside_TreeGraph";
    static constexpr const char* Abinside_FBX = "Abinside_FBX";
    static constexpr const char* Abinside_Font = "Abinside_Font";
    static constexpr const char* Abinside_Materials = "Abinside_Materials";
    static constexpr const char* Abinside_Prefabs_Effect = "Abinside_Prefabs_Effect";
    static constexpr const char* Abinside_Prefabs_P_Effect = "Abinside_Prefabs_P_Effect";
    static constexpr const char* Abinside_Prefabs_P_Vorla = "Abinside_Prefabs_P_Vorla";
    // This id is also the beginning of the longer Abinside_Prefabs_ ids above, so a prefix test
    // would mix them up; compare whole ids.
    static constexpr const char* Abinside_Prefabs = "Abinside_Prefabs";
    static constexpr const char* Abinside_DataAsset_Config = "Abinside_DataAsset_Config";
    static constexpr const char* Abinside_DataAsset_Excel = "Abinside_DataAsset_Excel";
    static constexpr const char* Abinside_DataAsset_Json = "Abinside_DataAsset_Json";
    static constexpr const char* Abinside_DataAsset = "Abinside_DataAsset";
    static constexpr const char* Abinside_Sprite_UniformSize_Attack = "Abinside_Sprite_UniformSize_Attack";
    static constexpr const char* Abinside_Sprite_UniformSize_BuildingLink = "Abinside_Sprite_UniformSize_BuildingLink";
    static constexpr const char* Abinside_Sprite_UniformSize_Head = "Abinside_Sprite_UniformSize_Head";
    static constexpr const char* Abinside_Sprite = "Abinside_Sprite";
};
