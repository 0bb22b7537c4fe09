// app/program_services.h: the program-wide services as one ordered list, each hook added with the
// call that takes it out again and the question whether it stands, so that whatever start-up
// installs, exit removes, and a test can see it.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

/// The hooks through which the libraries below the application reach it. Install puts them in
/// place in the order they were added; Remove takes out in reverse order, once, those it put in
/// place, also when one of them failed.
class CProgramServices {
public:
    using Step = std::function<void()>;
    /// Whether each hook a service sets is in place.
    using Hooks = std::function<std::vector<bool>()>;

    /// Adds a service: install puts its hooks in place, remove leaves them unset again, and
    /// hooks tells of each of them whether it is in place.
    void Add(Step install, Step remove, Hooks hooks);
    void Install();
    void Remove();
    /// Whether each hook of every service is in place, service by service in the order added.
    std::vector<bool> HooksInPlace() const;

private:
    struct Service {
        Step install;
        Step remove;
        Hooks hooks;
    };
    std::vector<Service> m_services;
    /// How many services Install has begun to put in place.
    std::size_t m_installed = 0;
};
