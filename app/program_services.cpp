// app/program_services.cpp: installing the program-wide services in order, removing them in
// reverse, and telling which of their hooks stand.
#include "app/program_services.h"

#include <ranges>
#include <utility>

void CProgramServices::Add(Step install, Step remove, Hooks hooks)
{
    m_services.push_back({std::move(install), std::move(remove), std::move(hooks)});
}

void CProgramServices::Install()
{
    if (m_installed != 0)
        return;
    // Counted before each install, so that one that fails half-way is taken out with the rest.
    for (const Service& service : m_services) {
        ++m_installed;
        service.install();
    }
}

void CProgramServices::Remove()
{
    const auto installed = std::views::take(m_services, std::exchange(m_installed, 0));
    for (const Service& service : std::views::reverse(installed))
        service.remove();
}

std::vector<bool> CProgramServices::HooksInPlace() const
{
    std::vector<bool> inPlace;
    for (const Service& service : m_services)
        for (const bool hook : service.hooks())
            inPlace.push_back(hook);
    return inPlace;
}
