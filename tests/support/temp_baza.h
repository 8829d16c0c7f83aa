/*
 * Each test gets its own tables, opened in a uniquely named temporary folder and deleted with that
 * folder when the object goes out of scope.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/baza.h"

// Working tables in a fresh temporary folder, removed again at the end.
class TempBaza {
public:
    TempBaza() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lotto_gen_XXXXXX").string();
        // mkdtemp writes the unique folder name over the XXXXXX in the string itself.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_dir = pattern;
        BazaError error = BazaError::None;
        m_baza = TBaza::Open(m_dir, "test.sqlite", error);
        if (!m_baza) throw std::runtime_error("cannot open the test tables");
    }
    ~TempBaza() {
        // Closes the tables before the folder under them is removed.
        m_baza.reset();
        std::error_code ignored;
        // The error_code overload reports failures instead of throwing from the destructor.
        std::filesystem::remove_all(m_dir, ignored);
    }
    TBaza& operator*() { return *m_baza; }
    TBaza* operator->() { return m_baza.get(); }

private:
    std::string m_dir;
    std::unique_ptr<TBaza> m_baza;
};
