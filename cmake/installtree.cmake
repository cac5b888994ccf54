# What `cmake --install` and the uninstall target do beyond copying and deleting files.
#
# Installed into the running system (DESTDIR unset), the desktop's caches are brought up to date,
# so that a file manager opens the data files with the window at once; a package's build sets
# DESTDIR and leaves that to the package's triggers on the machine it is installed on.
# Uninstalling removes the files install_manifest.txt lists, brings the caches up to date again,
# removes a cache left with nothing to describe, and the folders installing made, once empty.
#
# The install script includes this file; the uninstall target runs it:
#   cmake -D MANIFEST=install_manifest.txt -D FOLDERS=install_folders.txt -P installtree.cmake

cmake_policy(VERSION 3.25) # also when run as a script

# What update-mime-database makes beside packages/: the database, describing nothing once our
# type is gone and no other package's is left.
set(QV540_MIME_CACHE XMLnamespaces aliases generic-icons globs globs2 icons magic mime.cache subclasses treemagic
    types version)

# Notes in `record` which of `folders` (relative to `prefix`), and of the folders above them, do
# not exist yet: uninstalling removes those alone, and only when they are empty. The record keeps
# the folders of every install from this build folder until an uninstall, as made: with DESTDIR.
function(qv540_note_new_folders record prefix folders)
    set(made "")
    if(EXISTS "${record}")
        file(STRINGS "${record}" made)
    endif()
    foreach(folder IN LISTS folders)
        set(path "$ENV{DESTDIR}${prefix}/${folder}")
        if(IS_ABSOLUTE "${folder}")
            set(path "$ENV{DESTDIR}${folder}")
        endif()
        while(NOT path STREQUAL "/" AND NOT path STREQUAL "" AND NOT EXISTS "${path}")
            list(APPEND made "${path}")
            get_filename_component(path "${path}" DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES made)
    list(JOIN made "\n" text)
    file(WRITE "${record}" "${text}\n")
endfunction()

# Brings the desktop's list of which program opens which file type, and the MIME database, up to
# date for `datadir` (such as /usr/local/share), when the tools are there and DESTDIR is unset.
function(qv540_refresh_desktop_caches datadir)
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        return()
    endif()
    find_program(desktop_tool update-desktop-database NO_CACHE)
    if(desktop_tool AND IS_DIRECTORY "${datadir}/applications")
        message(STATUS "Updating: ${datadir}/applications/mimeinfo.cache")
        execute_process(COMMAND "${desktop_tool}" -q "${datadir}/applications" RESULT_VARIABLE failed)
        if(failed)
            message(WARNING "update-desktop-database ${datadir}/applications failed: ${failed}")
        endif()
    endif()
    find_program(mime_tool update-mime-database NO_CACHE)
    if(mime_tool AND IS_DIRECTORY "${datadir}/mime/packages")
        message(STATUS "Updating: the MIME database in ${datadir}/mime")
        execute_process(COMMAND "${mime_tool}" "${datadir}/mime" RESULT_VARIABLE failed)
        if(failed)
            message(WARNING "update-mime-database ${datadir}/mime failed: ${failed}")
        endif()
    endif()
endfunction()

# Whether `folder` holds nothing but the entries named in `names`.
function(qv540_holds_only folder names result)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${folder}" "${folder}/*" "${folder}/.*")
    list(REMOVE_ITEM entries ${names})
    list(LENGTH entries left)
    if(left EQUAL 0)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Removes the caches of `datadir` (with DESTDIR) that describe nothing any more: the MIME
# database when no package's type is left (its files, and the folders of media types it emptied),
# mimeinfo.cache when no desktop entry is.
function(qv540_remove_empty_caches datadir)
    set(mime "${datadir}/mime")
    file(GLOB types "${mime}/packages/*")
    if(IS_DIRECTORY "${mime}" AND NOT types)
        file(GLOB entries LIST_DIRECTORIES true RELATIVE "${mime}" "${mime}/*" "${mime}/.*")
        set(cache "")
        set(only_cache TRUE)
        foreach(entry IN LISTS entries)
            set(empty FALSE)
            if(IS_DIRECTORY "${mime}/${entry}")
                qv540_holds_only("${mime}/${entry}" "" empty)
            endif()
            if(entry IN_LIST QV540_MIME_CACHE OR (empty AND NOT entry STREQUAL "packages"))
                list(APPEND cache "${mime}/${entry}")
            elseif(NOT entry STREQUAL "packages")
                set(only_cache FALSE)
            endif()
        endforeach()
        if(only_cache AND cache)
            file(REMOVE_RECURSE ${cache}) # files, and folders found empty
        endif()
    endif()
    set(applications "${datadir}/applications")
    if(IS_DIRECTORY "${applications}")
        qv540_holds_only("${applications}" "mimeinfo.cache" only_cache)
        if(only_cache)
            file(REMOVE "${applications}/mimeinfo.cache")
        endif()
    endif()
endfunction()

function(qv540_uninstall manifest record)
    if(NOT EXISTS "${manifest}")
        message(FATAL_ERROR "${manifest} does not exist: nothing was installed from this build folder")
    endif()
    set(destdir "$ENV{DESTDIR}")
    file(STRINGS "${manifest}" files)
    set(datadir "")
    foreach(file IN LISTS files)
        if(file MATCHES "^(.*)/mime/packages/qv540\\.xml$")
            set(datadir "${CMAKE_MATCH_1}")
        endif()
        if(EXISTS "${destdir}${file}" OR IS_SYMLINK "${destdir}${file}")
            message(STATUS "Removing: ${destdir}${file}")
            file(REMOVE "${destdir}${file}")
        endif()
    endforeach()
    if(datadir)
        qv540_refresh_desktop_caches("${datadir}")
        qv540_remove_empty_caches("${destdir}${datadir}")
    endif()
    # The folders installing made, deepest first, each only if nothing is left in it.
    if(EXISTS "${record}")
        file(STRINGS "${record}" made)
        list(SORT made ORDER DESCENDING)
        foreach(folder IN LISTS made)
            if(IS_DIRECTORY "${folder}")
                qv540_holds_only("${folder}" "" empty)
                if(empty)
                    message(STATUS "Removing: ${folder}/")
                    file(REMOVE_RECURSE "${folder}") # empty
                endif()
            endif()
        endforeach()
        file(REMOVE "${record}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    qv540_uninstall("${MANIFEST}" "${FOLDERS}")
endif()
