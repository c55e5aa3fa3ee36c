// FrontendComponents: the front end's start-up registrations: the panels' field tables,
// their buttons' operations for ButtonCall, and the battle's hooks the screens fill
// (the results panels, the main panel and the fingers of CityFun::GoMain).
#pragma once

class FrontendComponents {
  public:
    static void Register();
    static void InstallHooks();
};
