-- Active-ingredient names take up to 130 characters: databases made while the column was
-- declared with 60 are widened (SQLite keeps any length).
alter table principio_ativo alter column pri_descricao type varchar(130);
