# Cross-builds for 64-bit Arm with Debian's compiler and runs the result under qemu-user.
# `./dev test arm64` unpacks the target's libnl into the folder below.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

get_filename_component(target_packages ${CMAKE_CURRENT_LIST_DIR}/../build/arm64/packages ABSOLUTE)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${target_packages})
set(ENV{PKG_CONFIG_LIBDIR} ${target_packages}/usr/lib/aarch64-linux-gnu/pkgconfig)
set(CMAKE_LIBRARY_PATH ${target_packages}/lib/aarch64-linux-gnu)
