# The game's deck table is written at build time from the content's deck and card tables
# (assets/decks/decks.tsv and cards.tsv) by tools/content/deck_catalogue.py, so that a new deck is a row of
# those tables. zb_deck_catalogue(target root) adds the written source to `target` and its folder to the
# target's include path (for game/Decks/DeckTypesCount.h).
function(zb_deck_catalogue target root)
    set(out "${CMAKE_BINARY_DIR}/generated")
    set(files "${out}/game/Decks/DeckTable.cpp" "${out}/game/Decks/DeckTypesCount.h")
    add_custom_command(
        OUTPUT ${files}
        COMMAND /usr/bin/python3 "${root}/tools/content/deck_catalogue.py" --assets "${root}/assets" --out "${out}"
        DEPENDS "${root}/tools/content/deck_catalogue.py" "${root}/tools/content/pipeline.py"
                "${root}/assets/decks/decks.tsv" "${root}/assets/decks/cards.tsv"
        COMMENT "Writing the deck table from assets/decks"
        VERBATIM)
    target_sources(${target} PRIVATE ${files})
    target_include_directories(${target} PUBLIC "${out}")
endfunction()
