# The game's deck and language tables are written at build time from the content's tables, so that a new deck
# or a new language is a row of those tables:
#   the decks from assets/decks/decks.tsv and cards.tsv (tools/content/deck_catalogue.py): game/Decks/DeckTable.cpp
#   and game/Decks/DeckTypesCount.h;
#   the languages from assets/languages.tsv (tools/content/language_table.py): game/AppLanguageType.h and
#   game/LanguageTable.cpp.
# zb_content_tables(target root) adds the written sources to `target` and their folder to the target's include
# path.
function(zb_content_tables target root)
    set(out "${CMAKE_BINARY_DIR}/generated")
    set(decks "${out}/game/Decks/DeckTable.cpp" "${out}/game/Decks/DeckTypesCount.h")
    set(languages "${out}/game/AppLanguageType.h" "${out}/game/LanguageTable.cpp")
    add_custom_command(
        OUTPUT ${decks}
        COMMAND /usr/bin/python3 "${root}/tools/content/deck_catalogue.py" --assets "${root}/assets" --out "${out}"
        DEPENDS "${root}/tools/content/deck_catalogue.py" "${root}/tools/content/pipeline.py"
                "${root}/assets/decks/decks.tsv" "${root}/assets/decks/cards.tsv" "${root}/assets/languages.tsv"
        COMMENT "Writing the deck table from assets/decks"
        VERBATIM)
    add_custom_command(
        OUTPUT ${languages}
        COMMAND /usr/bin/python3 "${root}/tools/content/language_table.py" --assets "${root}/assets" --out "${out}"
        DEPENDS "${root}/tools/content/language_table.py" "${root}/tools/content/deck_catalogue.py"
                "${root}/tools/content/pipeline.py" "${root}/assets/languages.tsv"
        COMMENT "Writing the language table from assets/languages.tsv"
        VERBATIM)
    target_sources(${target} PRIVATE ${decks} ${languages})
    target_include_directories(${target} PUBLIC "${out}")
endfunction()
