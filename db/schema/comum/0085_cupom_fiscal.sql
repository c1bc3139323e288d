-- What the fiscal coupon reads that no other subsystem has defined yet: the government
-- pharmacy programme's authorised items, written by the programme's confirmation and read
-- by the linked receipt (one row per authorised item).
create table spool_farmaciapopularestorno (
  id         {{AUTO_ID}},
  datasus    varchar(20),
  cpf_benef  varchar(14),
  pre_c_desc numeric(19,4),
  parc_ms    numeric(19,4)
);
