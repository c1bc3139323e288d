-- Deliveries: the run, courier and status of each order's delivery, and the history of its
-- statuses. An order has at most one delivery; ent_cep holds the postal code's digits.
alter table entregas add column col_codigo integer;
alter table entregas add column ent_romaneio integer;
alter table entregas add column ent_status smallint default 0;
alter table entregas add column ent_uf varchar(2);
alter table entregas add column ent_formapagto varchar(20);
alter table entregas add column ent_num_ent varchar(20);
create unique index entregas_pedido on entregas (emp_codigo, est_codigo, ped_numero, ped_compl);
create index entregas_data on entregas (emp_codigo, ent_data);
create index entregas_romaneio on entregas (ent_romaneio);

create table entregas_status (
  emp_codigo        smallint     not null,
  est_codigo        smallint     not null,
  ped_numero        integer      not null,
  ped_compl         varchar(20)  not null,
  ent_st_sequencia  smallint     not null,
  ent_st_status     smallint,
  ent_st_datahora   timestamp,
  ent_st_usuario    varchar(30),
  ent_st_observacao varchar(255),
  primary key (emp_codigo, est_codigo, ped_numero, ped_compl, ent_st_sequencia)
);
