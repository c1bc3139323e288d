#pragma once
// What a physician search writes back: the caller's CRM, name and state of the CRM. The
// programme sale window and the laboratory programme window both offer it.

#include <QString>

class AlvoPrescritor {
 public:
  virtual ~AlvoPrescritor() = default;
  virtual QString crmPrescritor() const = 0;
  virtual QString nomePrescritor() const = 0;
  virtual void defineNomePrescritor(const QString& nome) = 0;
  virtual void definePrescritor(const QString& crm, const QString& nome, const QString& uf) = 0;
};

// What the confirmed-authorisation query writes back: the authorisation code.
class AlvoDataSus {
 public:
  virtual ~AlvoDataSus() = default;
  virtual void defineDataSus(const QString& codigo) = 0;
};
