# Values that must not be literals in the code: service credentials and keys that a
# build may override (cmake -DVELTRIX_INFURA_TOKEN=...). The defaults keep the program
# working out of the box; the help text never shows them. The values end up in C string
# literals, so they must not hold double quotes or backslashes.
set(VELTRIX_INFURA_TOKEN "0f1e2d3c4b5a69788796a5b4c3d2e1f0" CACHE STRING "Default infura token")
set(VELTRIX_INFURA_TOKEN_SECRET "1b2c3d4e5f60718293a4b5c6d7e8f901" CACHE STRING "Default infura token secret")
set(VELTRIX_POKT_TOKEN "aa11bb22cc33dd44ee55ff66" CACHE STRING "Default pokt token")
set(VELTRIX_MIXPANEL_APP_ID "8124690" CACHE STRING "Default mixpanel app id")
set(VELTRIX_MIXPANEL_TOKEN "d4e5f6a7b8c9d0e1f2a3b4c5d6e7f809" CACHE STRING "Default mixpanel token")
set(VELTRIX_OPENSEA_API_KEY "e9d8c7b6a5f4e3d2c1b0a9f8e7d6c5b4" CACHE STRING "Default OpenSea api key")
set(VELTRIX_RARIBLE_MAINNET_API_KEY "a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d" CACHE STRING "Default Rarible mainnet api key")
set(VELTRIX_RARIBLE_TESTNET_API_KEY "f0e1d2c3-b4a5-4968-8776-a5b4c3d2e1f0" CACHE STRING "Default Rarible testnet api key")
set(VELTRIX_ALCHEMY_API_KEY "Zx9-Qw8_Er7Ty6Ui5Op4A" CACHE STRING "Default Alchemy api key")
set(VELTRIX_LIFI_API_KEY "7b6e6f7f-6c9d-8520-4983-18c6c4a3c0f9.7d1f6a4b-1e6f-7955-1087-8a0a3e5b0e7b" CACHE STRING "Default LiFi api key")
set(VELTRIX_KLIPY_API_KEY "Qm7Wn3Xp9Lr2Ks8Jt4Hv6Gy1Fz5Dc0Bx3Na7Mb2Vc9Ld4Ke8Jf1Hg6Gh5Fj0Dk3S" CACHE STRING "Default Klipy api key")
set(VELTRIX_MARKET_DATA_PROXY_PASSWORD "Tz4Rk8Wm2Yp6Qn" CACHE STRING "Default market data proxy password")
set(VELTRIX_ETH_RPC_PROXY_PASSWORD "Hb3Lc7Nd1Pf5Rg9S" CACHE STRING "Default ETH RPC proxy password")
set(VELTRIX_WALLET_CONNECT_PROJECT_ID "5e4d3c2b1a0f9e8d7c6b5a4f3e2d1c0b" CACHE STRING "Wallet-connect project id")
# Earlier build folders cached an empty project id; an empty id is never valid.
if(VELTRIX_WALLET_CONNECT_PROJECT_ID STREQUAL "")
  set(VELTRIX_WALLET_CONNECT_PROJECT_ID "5e4d3c2b1a0f9e8d7c6b5a4f3e2d1c0b" CACHE STRING "Wallet-connect project id" FORCE)
endif()
# The ENS parent domain under which the product's own usernames live.
set(VELTRIX_ENS_PARENT_DOMAIN ".veltrix.eth" CACHE STRING "ENS parent domain of the product's usernames")
set(VELTRIX_VERSION_TEXT "${PROJECT_VERSION}" CACHE STRING "Version text shown in logs and About")

# The backend the program is built against, as the About page shows it.
set(VELTRIX_BACKEND_VERSION_TEXT "0.1.0" CACHE STRING "Version text of the backend shown in About")

execute_process(COMMAND git rev-parse --short=10 HEAD
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE VELTRIX_GIT_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT VELTRIX_GIT_COMMIT)
  set(VELTRIX_GIT_COMMIT "unknown")
endif()

# Where an installed program finds its parts, relative to its binary folder: the
# backend library in a private library folder, the QML interface in the data folder.
include(GNUInstallDirs)
set(VELTRIX_INSTALL_NAME veltrix-desktop)
set(VELTRIX_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/${VELTRIX_INSTALL_NAME})
set(VELTRIX_INSTALL_RESOURCEDIR ${CMAKE_INSTALL_DATADIR}/${VELTRIX_INSTALL_NAME})
file(RELATIVE_PATH VELTRIX_LIBDIR_FROM_BINDIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${VELTRIX_INSTALL_LIBDIR})
file(RELATIVE_PATH VELTRIX_RESOURCEDIR_FROM_BINDIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${VELTRIX_INSTALL_RESOURCEDIR})

configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
