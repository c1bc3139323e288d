// The card data cipher under the installation's key: set up on first use, the sample key's
// known texts, and the empty text refused.

#include "authorisers/CifraCartao.h"
#include "platform/settings/IniFile.h"
#include "platform/vb/Error.h"
#include "tests/support/kit/Session.h"

#include <QFile>

namespace cartaowebtest {

TEST(CifraCartao, ChaveDaInstalacaoNoPrimeiroUso) {
  testkit::InstallRoot root;
  QFile::remove(root.file("instalacao.ini"));
  ASSERT_TRUE(QFile::copy(":/db/sample/instalacao.ini", root.file("instalacao.ini")));
  // No CarregaChaveCripto before: the first use sets the key up.
  EXPECT_EQ(Criptografa("1234"), "43768E081B7E784B");
  EXPECT_EQ(Descriptografa("7a134b0db5ec0e24c80bcfd20774c53d"), "12345678");
  EXPECT_THROW(Descriptografa(""), vb::Error);
  settings::IniFile::write(root.file("instalacao.ini"), "Seguranca", "ChaveCartao", "");
  EXPECT_THROW(CarregaChaveCripto(), vb::Error);
}

}  // namespace cartaowebtest
